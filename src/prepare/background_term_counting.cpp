/*
 * Queues documents in batches of 512 for a worker thread, which passes each text and its keywords
 * on to the suggester in the order they were added.
 */
#include "prepare/background_term_counting.h"

#include <utility>

namespace coword {
namespace {

// About a megabyte of text a batch.
constexpr std::size_t kDocumentsPerBatch = 512;

}  // namespace

BackgroundTermCounting::BackgroundTermCounting(TermSuggester& suggester)
    : worker_(kDocumentsPerBatch,
              [&suggester](Document& document) { suggester.addDocument(document.text, document.keywords); }) {}

void BackgroundTermCounting::addDocument(std::string&& text, std::vector<std::string>&& keywords) {
  worker_.add(Document{std::move(text), std::move(keywords)});
}

}  // namespace coword
