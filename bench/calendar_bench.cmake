# calendar_bench: the calendar's cost in the window, side by side with the
# window without it: the tree of 36,500 days built, shown and every day's
# colour asked for, colours on beside colours off; the banner's update on a
# day switch with the calendar beside the banner as it was without it.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
add_executable(calendar_bench ${CMAKE_CURRENT_LIST_DIR}/calendar_bench.cpp)
target_link_libraries(calendar_bench PRIVATE kivor_gui)
