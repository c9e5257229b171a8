# Each input is also compiled and prepared, so fewer mutated inputs than the default keep the run short.
zentra_fuzz(fuzz_report SOURCE ${PROJECT_SOURCE_DIR}/fuzz/fuzz_report.cpp LIBS zentra_report
            CORPUS ${PROJECT_SOURCE_DIR}/fuzz/corpus/fuzz_report RUNS 4000)
