/*
 * Builds the page's "documents" JSON block from per-word and per-theme rankings.
 * TopDocuments::offer keeps a short list ordered by value, largest first. appendMapDocuments
 * renders both rankings into a separate string first. While doing so, ListedDocuments gives each
 * document an index in the order first met, and those indices fill the "listed" table. Only then
 * can that table be written. It goes ahead of the rankings that refer to it, with the theme data
 * between them.
 */
#include "export/map_documents.h"

#include <algorithm>
#include <map>

#include "export/document_themes.h"
#include "export/json_text.h"

namespace coword {

void TopDocuments::offer(std::int64_t document, double value) {
  // Finds the first entry with a strictly smaller value, so an equal value already listed stays
  // ahead of the newcomer.
  const auto after = std::find_if(ranked_.begin(), ranked_.end(),
                                  [&](const auto& listed) { return listed.second < value; });
  // With no smaller entry and the list already at kListedDocuments, the newcomer would come last
  // past the cap, so it is dropped.
  if (after == ranked_.end() && ranked_.size() >= kListedDocuments) return;
  ranked_.insert(after, {document, value});
  // A full list that took a larger value now holds eleven entries, and the smallest one is
  // removed.
  if (ranked_.size() > kListedDocuments) ranked_.pop_back();
}

namespace {

// Each listed document once, numbered in the order first met.
class ListedDocuments {
 public:
  std::size_t indexOf(std::int64_t document) {
    // A new document gets the next free index, the current count. A repeated one keeps the index
    // it got first, so each document is listed once.
    const auto [at, added] = index_.try_emplace(document, order_.size());
    if (added) order_.push_back(document);
    return at->second;
  }
  const std::vector<std::int64_t>& order() const { return order_; }

 private:
  std::map<std::int64_t, std::size_t> index_;
  std::vector<std::int64_t> order_;
};

void appendRankings(std::string& json, const char* key, const std::vector<TopDocuments>& rankings,
                    int decimals, ListedDocuments& listed) {
  json += ",\"";
  json += key;
  json += "\":[";
  for (std::size_t r = 0; r < rankings.size(); ++r) {
    // Each ranking is one flat array that alternates listed index and occurrences text.
    json += r ? ",[" : "[";
    bool first = true;
    for (const auto& [document, value] : rankings[r].ranked()) {
      if (!first) json += ',';
      first = false;
      json += std::to_string(listed.indexOf(document));
      json += ',';
      appendJsonString(json, occurrencesText(value, decimals));
    }
    json += ']';
  }
  json += ']';
}

void appendListed(std::string& json, const MapDocuments& documents, const ListedDocuments& listed) {
  json += "\"listed\":[";
  bool first = true;
  for (const std::int64_t document : listed.order()) {
    json += first ? "[" : ",[";
    first = false;
    DocumentDescription described;
    // With no descriptions, or none for this document, the title and year come from a
    // default-constructed description.
    if (documents.descriptions) {
      if (const auto found = documents.descriptions->find(document); found != documents.descriptions->end())
        described = found->second;
    }
    appendJsonString(json, documents.fileName(document));
    json += ',';
    appendJsonString(json, described.title);
    json += ',';
    appendJsonString(json, described.year);
    json += ']';
  }
  json += ']';
}

}  // namespace

void appendMapDocuments(std::string& json, const MapDocuments& documents) {
  ListedDocuments listed;
  // The rankings go to a scratch string because producing them is what fills `listed`, and the
  // listed table must be complete before it is written.
  std::string rankings;
  appendRankings(rankings, "ofWord", documents.ofWord, documents.decimals, listed);
  appendRankings(rankings, "ofTheme", documents.ofTheme, documents.decimals, listed);
  json += ",\"documents\":{";
  appendListed(json, documents, listed);
  json += ",\"themeOfWord\":[";
  for (std::size_t w = 0; w < documents.themeOfWord.size(); ++w) {
    if (w) json += ',';
    json += std::to_string(documents.themeOfWord[w]);
  }
  json += "],\"themes\":[";
  for (std::size_t t = 0; t < documents.themeNames.size(); ++t) {
    if (t) json += ',';
    appendJsonString(json, documents.themeNames[t]);
  }
  json += ']';
  // Appended last, so the block ends with ofWord and then ofTheme, each starting with its own
  // comma.
  json += rankings;
  json += '}';
}

}  // namespace coword
