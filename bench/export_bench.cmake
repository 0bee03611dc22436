# export_bench: the export of 3,650 and 36,500 days in each layout beside a
# minimal program that reads the same entry files and writes the same pages;
# the re-export with nothing changed and the peak memory of each.
add_executable(export_bench ${CMAKE_CURRENT_LIST_DIR}/export_bench.cpp)
target_link_libraries(export_bench PRIVATE kivor_synthetic_diary)
