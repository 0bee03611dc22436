# Fails when a file of the core includes a Qt header or a header of the GUI
# tree. Run by the build before kivor_core is compiled:
#   cmake -DROOT=<source dir> -DFOLDERS="platform;settings;..." -DSTAMP=<file> -P check_core_includes.cmake
set(found "")
foreach(folder IN LISTS FOLDERS)
    file(GLOB_RECURSE files "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
    foreach(path IN LISTS files)
        file(STRINGS "${path}" lines REGEX "^[ \t]*#[ \t]*include")
        foreach(line IN LISTS lines)
            if(line MATCHES "include[ \t]*<(Q[A-Za-z]|q[a-z0-9_]+\\.h>)"
               OR line MATCHES "include[ \t]*\"gui/"
               OR line MATCHES "qt_text\\.h")
                file(RELATIVE_PATH relative "${ROOT}" "${path}")
                string(STRIP "${line}" line)
                string(APPEND found "\n  ${relative}: ${line}")
            endif()
        endforeach()
    endforeach()
endforeach()
if(found)
    message(FATAL_ERROR "The core links no Qt: these files of the core include a Qt or "
                        "GUI header; move the code to the gui/ tree.${found}")
endif()
file(TOUCH "${STAMP}")
