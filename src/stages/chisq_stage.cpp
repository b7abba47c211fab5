#include "stages/chisq_stage.h"

#include "base/call_stack.h"
#include "base/number.h"
#include "export/map_statistics.h"
#include "observed/empty_documents.h"
#include "observed/observed_tables_step.h"
#include "stages/ratio_routine.h"
#include "stages/similarity_procedure.h"

namespace coword {

void chisqStage() {
  ProcedureScope scope("CHISQ");
  setDecimalsSetting(6);
  scope.at(__LINE__);
  buildObservedTables();
  scope.at(__LINE__);
  removeEmptyDocuments();
  scope.at(__LINE__);
  // The count use's map was written before the word statistics existed.
  addWordStatisticsToMap(similarityParameters(SimilarityUse::Count).map);
  scope.at(__LINE__);
  ratioRoutine();
}

}  // namespace coword
