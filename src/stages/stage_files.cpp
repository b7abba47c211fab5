/*
 * Lists the files the two stages leave in the working folder, each with its role. For each use of
 * the similarity procedure it adds that use's three tables as results, its working copy, and its
 * named network, picture, theme and delimited files. It then adds the count use's rewritten map
 * and the structure table as scratch.
 */
#include "stages/stage_files.h"

#include <string>

#include "export/map_statistics.h"
#include "stages/similarity_procedure.h"

namespace coword {
namespace {

std::string tableFile(const std::string& table) { return table + ".dbf"; }

void addUseFiles(std::vector<RunFile>& files, const SimilarityParameters& use) {
  for (const std::string& table : {use.analysedTable, use.cooccurrenceTable, use.cosineTable}) {
    files.push_back({tableFile(table), RunFileRole::Result});
  }
  files.push_back({tableFile(use.workingCopy), RunFileRole::Working});
  for (const std::string* name :
       {&use.dlFile, &use.pajekFile, &use.labelFile, &use.cooccurrenceGraph, &use.cosineGraph,
        &use.picture, &use.map, &use.themesTable, &use.themesDiagram, &use.documentThemesTable,
        &use.delimitedCopy}) {
    // A name left empty, such as a use without a label file, adds no entry.
    if (!name->empty()) files.push_back({*name, RunFileRole::Result});
  }
}

}  // namespace

std::vector<RunFile> stageFiles() {
  std::vector<RunFile> files;
  const SimilarityParameters& count = similarityParameters(SimilarityUse::Count);
  addUseFiles(files, count);
  // The CHISQ stage rewrites the count use's map with the word statistics.
  files.push_back({rewrittenMapName(count.map), RunFileRole::Transient});
  addUseFiles(files, similarityParameters(SimilarityUse::Ratio));
  files.push_back({kResultStructure, RunFileRole::Scratch});
  return files;
}

}  // namespace coword
