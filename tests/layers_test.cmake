# The folders' floors: each folder's code includes only its own folder and the folders below it.
#   cmake -DSOURCE_DIR=<tree> -P layers_test.cmake
# Fails naming every file that includes from a folder above it (or beside it where the two must
# not know each other), and the header it includes.

cmake_minimum_required(VERSION 3.25)

# folder: the folders it may include from
set(allowed_platform platform)
set(allowed_shell platform shell)
set(allowed_graphics platform graphics)
set(allowed_widgets platform graphics widgets)
set(allowed_package platform shell package)
set(allowed_maps platform shell maps)
set(allowed_editor platform shell graphics widgets package maps editor)
set(allowed_cli platform shell graphics package maps cli)
# Single headers a folder may take from a folder it otherwise does not: the companion draws cells
# with the editor's overlay, draws the overview sheet with the editor's sheet drawing and frames
# changed cells as the editor does.
set(allowed_headers_cli editor/overlay.h editor/overview_drawing.h editor/change_frames.h)

set(faults)
foreach(folder platform shell graphics widgets package maps editor cli)
  file(GLOB_RECURSE files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  if(NOT files)
    message(FATAL_ERROR "no sources found in ${SOURCE_DIR}/${folder}")
  endif()
  foreach(file IN LISTS files)
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" header "${line}")
      if(NOT header MATCHES "/")
        continue()
      endif()
      string(REGEX REPLACE "/.*$" "" from "${header}")
      if(from IN_LIST allowed_${folder} OR header IN_LIST allowed_headers_${folder})
        continue()
      endif()
      file(RELATIVE_PATH name ${SOURCE_DIR} ${file})
      list(APPEND faults "${name} includes ${header}")
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "includes from a folder above:\n  ${text}")
endif()
