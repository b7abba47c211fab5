// What the run would hand the stages, for a test or a benchmark that runs a
// stage on tables it wrote itself: the words of "words.dbf" in the working
// folder (with the user's spellings when given, by stored word), the usual
// theme resolution and the run's structure tables.
#pragma once

#include <map>
#include <string>

#include "stages/stage_settings.h"

namespace coword::testing {

StageSettings stageSettingsOfTables(const std::map<std::string, std::string>& spellings = {});

}  // namespace coword::testing
