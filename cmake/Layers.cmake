# One static library per folder of scripts/layers.txt, named after the
# folder (engine/scene -> tav_scene), holding every .cpp of the folder and
# its subfolders, and linked to the library of the layer before it. The
# lines with several folders (the programs) build their own targets.
function(tav_layer_libraries)
  file(STRINGS ${PROJECT_SOURCE_DIR}/scripts/layers.txt lines REGEX "^[^#]")
  set(below "")
  foreach(line ${lines})
    string(STRIP "${line}" dir)
    if(dir STREQUAL "" OR dir MATCHES "[ \t]")
      continue()
    endif()
    get_filename_component(leaf ${dir} NAME)
    tav_glob_library(tav_${leaf} ${dir}/...)
    if(below)
      target_link_libraries(tav_${leaf} PUBLIC ${below})
    endif()
    set(below tav_${leaf})
  endforeach()
  set(TAV_TOP_LAYER ${below} PARENT_SCOPE)
endfunction()
