# Each subsystem folder adds its .cpp files to one library without listing
# them here, so new files need no CMake edit. A folder written "dir/..."
# brings its subfolders as well.
function(tav_glob_library name)
  set(srcs "")
  foreach(dir ${ARGN})
    if(dir MATCHES "/\\.\\.\\.$")
      string(REGEX REPLACE "/\\.\\.\\.$" "" dir "${dir}")
      file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp ${PROJECT_SOURCE_DIR}/${dir}/*.c)
    else()
      file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp ${PROJECT_SOURCE_DIR}/${dir}/*.c)
    endif()
    list(APPEND srcs ${found})
  endforeach()
  # A program's entry point is main.cpp beside its library code.
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  if(NOT srcs)
    file(WRITE ${PROJECT_BINARY_DIR}/empty_${name}.cpp "")
    set(srcs ${PROJECT_BINARY_DIR}/empty_${name}.cpp)
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# Every subfolder of DIR that has a CMakeLists.txt is added.
function(tav_add_subdirs dir)
  file(GLOB children LIST_DIRECTORIES true ${dir}/*)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
