zentra_fuzz(fuzz_report SOURCE ${PROJECT_SOURCE_DIR}/fuzz/fuzz_report.cpp LIBS zentra_report
            CORPUS ${PROJECT_SOURCE_DIR}/fuzz/corpus/fuzz_report)
