# tts_add_layer(FOLDER [LOWER...]): the static library tts_FOLDER for one
# layer of the core, linked only to the layers below it.
#
# A layer sees its own folder and, through its links, the folders of the layers
# below; never the root of the sources. Each layer's include folder in the
# build holds one link, named after the folder, to the folder itself, so
# "export/export_run.h" written in platform/ is a file the compiler does not
# find: an include that climbs fails to build.
set(TTS_LAYERS)
function(tts_add_layer folder)
  set(target tts_${folder})
  set(visible ${CMAKE_BINARY_DIR}/layers/${folder})
  file(MAKE_DIRECTORY ${visible})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${visible}/${folder} SYMBOLIC)
  add_library(${target} STATIC)
  target_include_directories(${target} PUBLIC ${visible})
  target_link_libraries(${target} PUBLIC tts_options)
  foreach(lower ${ARGN})
    target_link_libraries(${target} PUBLIC tts_${lower})
  endforeach()
  set(TTS_LAYERS ${TTS_LAYERS} ${target} PARENT_SCOPE)
endfunction()
