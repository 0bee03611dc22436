# editor_bench: the cost of a key press at the end of a 1 MB entry beside a
# 1 KB one, and what the open day's checks add to a day switch.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
add_executable(editor_bench ${CMAKE_CURRENT_LIST_DIR}/editor_bench.cpp)
target_link_libraries(editor_bench PRIVATE kivor_gui kivor_synthetic_diary benchmark::benchmark)
