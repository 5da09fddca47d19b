# tts_add_resources(TARGET DESCRIPTION): gives a Windows exe our icon, a
# version resource in Spanish (numbers from project(... VERSION ...), the one
# place they are kept) and the manifest of app/resources/program.manifest.
# DESCRIPTION is the file description Windows shows, in the ANSI code page.
function(tts_add_resources target description)
  if(NOT WIN32)
    return()
  endif()
  set(resources ${PROJECT_SOURCE_DIR}/app/resources)
  set(TTS_RESOURCE_NAME ${target})
  set(TTS_FILE_DESCRIPTION "${description}")
  set(major ${PROJECT_VERSION_MAJOR})
  set(minor ${PROJECT_VERSION_MINOR})
  set(patch ${PROJECT_VERSION_PATCH})
  if(patch STREQUAL "")
    set(patch 0)
  endif()
  set(TTS_VERSION_COMMAS "${major},${minor},${patch},0")
  set(TTS_VERSION_QUAD "${major}.${minor}.${patch}.0")
  set(out ${CMAKE_CURRENT_BINARY_DIR}/resources/${target})
  configure_file(${resources}/program.manifest ${out}.manifest @ONLY)
  set(TTS_ICON ${resources}/TransTempaxScolvia.ico)
  set(TTS_MANIFEST ${out}.manifest)
  configure_file(${resources}/program.rc.in ${out}.rc @ONLY)
  target_sources(${target} PRIVATE ${out}.rc)
  set_property(SOURCE ${out}.rc APPEND PROPERTY OBJECT_DEPENDS
    ${resources}/TransTempaxScolvia.ico ${out}.manifest)
endfunction()
