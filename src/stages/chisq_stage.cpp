#include "stages/chisq_stage.h"

#include "base/call_stack.h"
#include "base/number.h"
#include "export/map_statistics.h"
#include "observed/empty_documents.h"
#include "observed/observed_tables_step.h"
#include "stages/ratio_routine.h"
#include "stages/similarity_procedure.h"

namespace coword {

namespace {

// The points of the stage that "Cancelled at" and "Called from" reports show;
// the numbers are the ones these reports have always shown.
enum ChisqPoint : int {
  kObservedTables = 16,   // expected values, chi-square and tf-idf tables
  kEmptyDocuments = 18,   // documents without any word are removed
  kWordStatistics = 20,   // the count use's map gets the word statistics
  kRatioRoutine = 23,     // the observed/expected ratios are analysed
};

}  // namespace

void chisqStage(const StageSettings& settings, const OverflowedCells& counts) {
  ProcedureScope scope("CHISQ");
  setDecimalsSetting(settings.decimals);
  scope.at(kObservedTables);
  const ObservedTables observed = buildObservedTables(counts);
  scope.at(kEmptyDocuments);
  const KeptMatrixValues kept = removeEmptyDocuments({counts, observed.keptExpected});
  scope.at(kWordStatistics);
  // The count use's map was written before the word statistics existed.
  addWordStatisticsToMap(similarityParameters(SimilarityUse::Count).map, observed.statistics);
  scope.at(kRatioRoutine);
  ratioRoutine(settings, kept);
}

}  // namespace coword
