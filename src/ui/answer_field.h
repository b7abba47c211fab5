// A one-character edit field with the cursor on its only position, shown black
// on white: the answer to a question such as the observed/expected one.
//
//   console().writeAt(11, 1, "the observed / expected values? (Y/N)             ");
//   const char answer = editAnswerField(11, 52, 'n');
//
// A printable key (the blank included) becomes the answer at once. Enter, PgUp,
// PgDn and Ctrl+W end with the field's content, Esc with the initial content.
// Del, Ctrl+Y and Ctrl+T blank the field, Ctrl+U puts the initial content back,
// and editing goes on. Insert toggles insert mode, shown as "Ins" (or three
// blanks) at row 0, column 60; with one position it changes nothing else. Every
// other key leaves the field as it is; a cancel key ends the run as always,
// and input that has ended ends editing as Enter does.
#pragma once

namespace coword {

char editAnswerField(int row, int column, char initial);

}  // namespace coword
