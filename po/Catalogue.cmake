# Collects the texts marked Tr("...") and N_("...") in SOURCES into POT, then for every
# language in LANGUAGES either checks that PO_DIR/LANG.po translates each of them
# (MODE=check, the test) or merges the new ones into it for translating (MODE=update).
string(REPLACE "|" ";" SOURCES "${SOURCES}")
string(REPLACE "|" ";" LANGUAGES "${LANGUAGES}")
execute_process(
  COMMAND ${XGETTEXT} --language=C++ --from-code=UTF-8 --keyword=Tr --keyword=N_ --add-comments=TRANSLATORS:
          --package-name=vorivuv-conv --sort-output --no-location --force-po -o ${POT} ${SOURCES}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "xgettext failed")
endif()
foreach(lang IN LISTS LANGUAGES)
  if(MODE STREQUAL "update")
    execute_process(COMMAND ${MSGMERGE} --quiet --update --backup=none --no-location --sort-output ${PO_DIR}/${lang}.po ${POT}
                    RESULT_VARIABLE result)
  else()
    # Every text of the program has its translation, none of them fuzzy or empty.
    execute_process(COMMAND ${MSGCMP} ${PO_DIR}/${lang}.po ${POT} RESULT_VARIABLE result)
  endif()
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "po/${lang}.po: texts without a translation (build the target update-po, then translate them)")
  endif()
endforeach()
