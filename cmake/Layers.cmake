# tts_add_layer(FOLDER [BELOW LOWER...] [PUBLIC HEADER...]): the static library
# tts_FOLDER for one layer of the core, linked only to the layers below it.
#
# A layer sees its own folder and, through its links, what the layers below
# show; never the root of the sources. Each layer's include folder in the build
# holds one link, named after the folder, so "export/export_run.h" written in
# system/ is a file the compiler does not find: an include that climbs fails to
# build.
#
# A service that names its PUBLIC headers shows the layers above only those:
# its include folder is a folder of links, one per public header, and the whole
# folder is linked in a private include folder that only its own files see.
# An include of another service's private header fails to build the same way.
set(TTS_LAYERS)
function(tts_add_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "BELOW;PUBLIC")
  set(target tts_${folder})
  set(visible ${CMAKE_BINARY_DIR}/layers/${folder})
  file(REMOVE_RECURSE ${visible})
  file(MAKE_DIRECTORY ${visible})
  add_library(${target} STATIC)
  if(layer_PUBLIC)
    set(own ${CMAKE_BINARY_DIR}/layers-own/${folder})
    file(REMOVE_RECURSE ${own})
    file(MAKE_DIRECTORY ${own} ${visible}/${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${own}/${folder} SYMBOLIC)
    foreach(header ${layer_PUBLIC})
      if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${folder}/${header})
        message(FATAL_ERROR "tts_add_layer(${folder}): no public header ${header}")
      endif()
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder}/${header} ${visible}/${folder}/${header} SYMBOLIC)
    endforeach()
    # Its own files find every header of the folder, public ones included,
    # through this one path.
    target_include_directories(${target} PRIVATE ${own})
  else()
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${visible}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${visible})
  target_link_libraries(${target} PUBLIC tts_options)
  foreach(lower ${layer_BELOW})
    target_link_libraries(${target} PUBLIC tts_${lower})
  endforeach()
  set(TTS_LAYERS ${TTS_LAYERS} ${target} PARENT_SCOPE)
endfunction()
