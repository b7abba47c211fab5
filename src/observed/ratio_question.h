// The question whether to run the additional routine on the observed /
// expected values: its screen and its one-character answer field.
#pragma once

#include "driver/key.h"

namespace coword {

// The one-character answer field, key by key. Starts holding "n".
class AnswerField {
 public:
  enum class Effect { Edited, Ignored, InsertToggled, Finished };

  // Applies one key; Finished when editing ends with this key.
  Effect press(const Key& key);
  char content() const { return content_; }
  bool insertMode() const { return insertMode_; }

 private:
  char content_ = 'n';
  bool insertMode_ = false;
};

// Shows the question on the console and edits the answer field until it is
// left. True when the routine is to run: any answer but "n" or "N".
bool askForRatioRoutine();

// The decision an answer stands for.
inline bool answerRunsRoutine(char answer) { return answer != 'n' && answer != 'N'; }

}  // namespace coword
