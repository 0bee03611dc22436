# search_bench: the diary search over a 36,500-day synthetic diary, cold and
# warm, beside grep -c over the same files, and the size of its cache.
add_executable(search_bench ${CMAKE_CURRENT_LIST_DIR}/search_bench.cpp)
target_link_libraries(search_bench PRIVATE kivor_synthetic_diary)
