# search_bench: the diary search over a 36,500-day synthetic diary, cold and
# warm, beside grep -c over the same files, and the size of its cache; and
# `kivor search` printing its lines beside grep | iconv.
add_executable(search_bench ${CMAKE_CURRENT_LIST_DIR}/search_bench.cpp)
target_link_libraries(search_bench PRIVATE kivor_synthetic_diary)
target_compile_definitions(search_bench PRIVATE KIVOR_BINARY="$<TARGET_FILE:kivor>")
add_dependencies(search_bench kivor)
