# Lays out the demo disc: programs, archives and the movies, then
# setup.ini with the sizes of a full install and of a minimum one (the
# voices stay on the disc).
# PROGRAMS: setup|remover|tav28|modules... setup stays on the disc; the
# game program is the first item (1:1 names it), the uninstaller and the
# engine's modules go beside it.
string(REPLACE "|" ";" programs "${PROGRAMS}")
list(GET programs 0 setup_program)
list(GET programs 1 remover_program)
list(GET programs 2 game_program)
list(SUBLIST programs 3 -1 modules)
file(COPY_FILE ${setup_program} ${DISC}/setup ONLY_IF_DIFFERENT)
file(GLOB archives ${GAME}/*.AOS ${GAME}/*.avi)
# The movie screen's files keep their folder on the disc and once installed.
file(GLOB movies RELATIVE ${GAME} ${GAME}/movie/*)
set(full 0)
set(mini 0)
set(items "")
set(mini_items "")
set(n 1)
foreach(f ${game_program} ${remover_program} ${modules} ${archives})
  get_filename_component(name ${f} NAME)
  file(COPY_FILE ${f} ${DISC}/${name} ONLY_IF_DIFFERENT)
  file(SIZE ${f} size)
  math(EXPR full "${full} + ${size}")
  string(APPEND items "1:${n}=${name}\n")
  if(NOT name STREQUAL "CV.AOS")
    math(EXPR mini "${mini} + ${size}")
    string(APPEND mini_items "1:${n}=${name}\n")
  endif()
  math(EXPR n "${n} + 1")
endforeach()
foreach(name ${movies})
  file(MAKE_DIRECTORY ${DISC}/movie)
  file(COPY_FILE ${GAME}/${name} ${DISC}/${name} ONLY_IF_DIFFERENT)
  file(SIZE ${GAME}/${name} size)
  math(EXPR full "${full} + ${size}")
  math(EXPR mini "${mini} + ${size}")
  string(APPEND items "1:${n}=${name}\n")
  string(APPEND mini_items "1:${n}=${name}\n")
  math(EXPR n "${n} + 1")
endforeach()
file(WRITE ${DISC}/disk_id.ini "[ID]\nNum=1\n")
# setup.ini itself goes along: the installed engine and the uninstaller
# read it. Blanks are dropped by the reader, so titles have none.
file(WRITE ${DISC}/setup.ini.tmp
"[Default]
Folder=LanternTideDemo
[Init]
GameDisk=1
InstDisk=1
FullSize=${full}
MiniSize=${mini}
[Reg]
SubKey=LanternTideDemo
DisplayName=LanternTideDemo
[Start]
Group=LanternTide
1=tav28,LanternTideDemo
2=remover,LanternTideDemoUninstall
[ItemFull]
${items}1:99=setup.ini
[ItemMini]
${mini_items}1:99=setup.ini
")
file(RENAME ${DISC}/setup.ini.tmp ${DISC}/setup.ini)
