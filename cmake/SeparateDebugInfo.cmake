# Moves the debug information of a linked program or library into <file>.debug beside it and
# leaves in the file a link to that file (.gnu_debuglink), by which gdb finds it. The symbol
# table goes too: the debug file keeps a copy, and the loader needs only the export table. With
# COPY_TO, the file and its debug file are then copied into that folder as well.
# A file without debug information (one done before) is left as it is, so that a second run
# neither empties the debug file nor adds a second link.
# Usage: cmake -DOBJCOPY=<objcopy> -DOBJDUMP=<objdump> -DFILE=<file> [-DCOPY_TO=<dir>]
#              -P SeparateDebugInfo.cmake

execute_process(COMMAND ${OBJDUMP} -h ${FILE} OUTPUT_VARIABLE sections COMMAND_ERROR_IS_FATAL ANY)
if(sections MATCHES "[ \t]\\.debug_info[ \t]")
  execute_process(COMMAND ${OBJCOPY} --only-keep-debug ${FILE} ${FILE}.debug
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${OBJCOPY} --strip-all --add-gnu-debuglink=${FILE}.debug ${FILE}
                  COMMAND_ERROR_IS_FATAL ANY)
endif()

if(COPY_TO)
  file(MAKE_DIRECTORY ${COPY_TO})
  get_filename_component(name ${FILE} NAME)
  file(COPY_FILE ${FILE} ${COPY_TO}/${name} ONLY_IF_DIFFERENT)
  if(EXISTS ${FILE}.debug)
    file(COPY_FILE ${FILE}.debug ${COPY_TO}/${name}.debug ONLY_IF_DIFFERENT)
  endif()
endif()
