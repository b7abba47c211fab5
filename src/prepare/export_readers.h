// The reader of each export format. Each takes the file's text as UTF-8
// (export_text.h) and hands its records, and the problems it meets, to `out`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "prepare/record_hand_over.h"

namespace coword {

void readWebOfSciencePlain(std::string_view text, RecordHandOver& out);
void readWebOfScienceTab(std::string_view text, RecordHandOver& out);
void readScopusCsv(std::string_view text, RecordHandOver& out);
void readRis(std::string_view text, RecordHandOver& out);
void readPubMed(std::string_view text, RecordHandOver& out);
void readBibTex(std::string_view text, RecordHandOver& out);
void readOpenAlexJson(std::string_view text, RecordHandOver& out);

// Whether a CSV header names the columns of a Scopus export: a title, and the
// Scopus record id or the source title.
bool isScopusHeader(const std::vector<std::string>& header);

}  // namespace coword
