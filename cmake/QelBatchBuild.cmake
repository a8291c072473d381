# Batched (unity) builds: a target's sources are compiled a few at a time in
# one translation unit, so the heavy headers they share (the toolkit's, the
# tree's, GoogleTest, <windows.h>) are read once per batch, not once per file.
# Batches stay small: files of a batch share their file-local names, and a
# clash is fixed by renaming or by a namespace named after the file.
# QEL_BATCH_BUILD=OFF compiles every file alone, which shows a file that
# builds only thanks to its neighbours' includes.
option(QEL_BATCH_BUILD "Compile the sources of a target a few files at a time" ON)
set(QEL_BATCH_SIZE 8 CACHE STRING "Sources per batch of a batched target")

# Batches the sources of each target named, unless the target chose its own
# batches (the runtime does).
function(qel_batch_targets)
  if(NOT QEL_BATCH_BUILD)
    return()
  endif()
  foreach(target IN LISTS ARGN)
    get_target_property(chosen ${target} UNITY_BUILD)
    if(chosen)
      continue()
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QEL_BATCH_SIZE})
    # g++ takes every file after the batch's first for a header, and warns of
    # a test class whose fixture sits in that file's anonymous namespace.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endforeach()
endfunction()

# The libraries and programs made in a folder and the folders below it.
function(qel_folder_targets folder out)
  get_property(found DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    qel_folder_targets(${subfolder} below)
    list(APPEND found ${below})
  endforeach()
  set(built)
  foreach(target IN LISTS found)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      list(APPEND built ${target})
    endif()
  endforeach()
  set(${out} ${built} PARENT_SCOPE)
endfunction()
