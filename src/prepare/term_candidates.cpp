#include "prepare/term_candidates.h"

#include <algorithm>
#include <array>
#include <string>

#include "prepare/document_frequency_sketch.h"
#include "prepare/ngram_table.h"
#include "prepare/side_by_side.h"

namespace coword {
namespace {

constexpr std::uint32_t kNoCandidate = 0xFFFFFFFFu;

// A bit per sequence length at each place of the runs: set when the sequence
// of that length starting there occurs in enough documents.
using FrequentMarks = std::vector<std::uint8_t>;

std::uint8_t markOfLength(int length) { return static_cast<std::uint8_t>(1u << (length - 1)); }

class CandidateCounting {
 public:
  CandidateCounting(const WordRuns& runs, std::uint32_t minimumDocuments)
      : runs_(runs), minimum_(std::max<std::uint32_t>(minimumDocuments, 1)) {}

  CandidateCounts counted() {
    markFrequentWords();
    DocumentFrequencySketch sketch(sketchSize());
    for (int length = 2; length <= kLongestCandidate; ++length) countSequences(length, sketch);
    listCandidates();
    // Apart but for the candidates they note in: spellings and document
    // terms on one side, containers on the other.
    runSideBySide([&] { findSpellingsAndDocumentTerms(); }, [&] { findContainers(); });
    return std::move(result_);
  }

 private:
  std::size_t sketchSize() const { return runs_.spellings().size() / 2; }

  WordNumbers wordsAt(std::size_t at, int length) const {
    WordNumbers words{};
    for (int i = 0; i < length; ++i) {
      words[static_cast<std::size_t>(i)] = runs_.wordOf(runs_.spellings()[at + static_cast<std::size_t>(i)]);
    }
    return words;
  }

  NgramTable& table(int length) { return tables_[static_cast<std::size_t>(length - 2)]; }
  const NgramTable& table(int length) const { return tables_[static_cast<std::size_t>(length - 2)]; }

  void markFrequentWords() {
    const std::vector<std::uint32_t>& spellings = runs_.spellings();
    marks_.assign(spellings.size(), 0);
    for (std::size_t at = 0; at < spellings.size(); ++at) {
      if (spellings[at] != WordRuns::kSeparator && runs_.documentsOf(runs_.wordOf(spellings[at])) >= minimum_) {
        marks_[at] = markOfLength(1);
      }
    }
  }

  struct Place {
    std::size_t at = 0;
    WordNumbers words{};
    std::uint64_t hash = 0;
  };

  // Calls `visit(at, words, hash, document)` for each place where a sequence
  // of `length` words starts whose two shorter sequences are frequent. A
  // document's places are gathered first and `prefetch(hash)` is called for
  // each before they are visited, so that their memory arrives together;
  // then `prefetchNext(hash)`, for what the first memory leads to.
  template <typename Prefetch, typename PrefetchNext, typename Visit>
  void forEachPromisingSequence(int length, Prefetch prefetch, PrefetchNext prefetchNext, Visit visit) {
    forEachPromisingSequenceIn(length, 0, runs_.documents(), places_, prefetch, prefetchNext, visit);
  }

  // The same for documents first to last - 1, gathering into `places`: two
  // ranges may be visited at once, each with places of its own.
  template <typename Prefetch, typename PrefetchNext, typename Visit>
  void forEachPromisingSequenceIn(int length, std::size_t first, std::size_t last, std::vector<Place>& places,
                                  Prefetch prefetch, PrefetchNext prefetchNext, Visit visit) const {
    const std::uint8_t shorter = markOfLength(length - 1);
    for (std::size_t document = first; document < last; ++document) {
      places.clear();
      const std::size_t end = runs_.documentEnd(document);
      for (std::size_t at = runs_.documentStart(document); at + 1 < end; ++at) {
        if ((marks_[at] & shorter) == 0 || (marks_[at + 1] & shorter) == 0) continue;
        Place place{at, wordsAt(at, length), 0};
        place.hash = hashOfWordNumbers(place.words, length);
        prefetch(place.hash);
        places.push_back(place);
      }
      for (const Place& place : places) prefetchNext(place.hash);
      for (const Place& place : places) visit(place.at, place.words, place.hash, static_cast<std::uint32_t>(document));
    }
  }

  struct WaitingPlace {
    std::size_t at = 0;
    std::uint32_t entry = 0;
  };

  // A document adds to a bucket at most once, so the sketches of two halves
  // of the documents add up to the sketch of all of them: the halves are
  // sketched at once, the later one on a thread of its own. Its sketch is
  // let go before the exact counting, which holds the most memory.
  void sketchSequences(int length, DocumentFrequencySketch& sketch) {
    const std::size_t middle = runs_.documents() / 2;
    DocumentFrequencySketch laterHalfSketch(sketchSize());
    std::vector<Place> laterPlaces;
    runSideBySide(
        [&] {
          sketch.clear();
          sketchDocuments(length, 0, middle, sketch, places_);
        },
        [&] { sketchDocuments(length, middle, runs_.documents(), laterHalfSketch, laterPlaces); });
    sketch.add(laterHalfSketch);
  }

  void sketchDocuments(int length, std::size_t first, std::size_t last, DocumentFrequencySketch& sketch,
                       std::vector<Place>& places) const {
    const auto prefetchBucket = [&](std::uint64_t hash) { sketch.prefetch(hash); };
    const auto nothingMore = [](std::uint64_t) {};
    forEachPromisingSequenceIn(length, first, last, places, prefetchBucket, nothingMore,
                               [&](std::size_t, const WordNumbers&, std::uint64_t hash, std::uint32_t document) {
                                 sketch.count(hash, document);
                               });
  }

  void countSequences(int length, DocumentFrequencySketch& sketch) {
    sketchSequences(length, sketch);
    NgramTable& counts = table(length);
    const auto prefetchBoth = [&](std::uint64_t hash) {
      sketch.prefetch(hash);
      counts.prefetch(hash);
    };
    const auto prefetchEntry = [&](std::uint64_t hash) { counts.prefetchEntry(hash); };
    // A count only grows: a place whose sequence has reached the minimum is
    // marked at once. The others (the rare sequences' places and the first
    // few of each frequent one) wait for the whole count with their entry,
    // so that no sequence is looked up a second time.
    const std::uint8_t mark = markOfLength(length);
    std::vector<WaitingPlace> waiting;
    std::vector<std::uint32_t>& entries = entriesOfMarks(length);
    entries.clear();
    forEachPromisingSequence(length, prefetchBoth, prefetchEntry, [&](std::size_t at, const WordNumbers& words, std::uint64_t hash,
                                                       std::uint32_t document) {
      if (sketch.documentsAtMost(hash) < minimum_) return;
      const std::uint32_t entry = counts.count(words, hash, document);
      entries.push_back(entry);
      if (counts.entries()[entry].documents >= minimum_) {
        marks_[at] |= mark;
      } else {
        waiting.push_back(WaitingPlace{at, entry});
      }
    });
    for (const WaitingPlace& place : waiting) {
      if (counts.entries()[place.entry].documents >= minimum_) marks_[place.at] |= mark;
    }
    keepFrequentEntries(entries, counts);
  }

  // The counted places were visited in the order of the runs, and exactly
  // those of a frequent sequence are marked: their entries, kept in that
  // order, spare the later passes over the marks a lookup per place.
  void keepFrequentEntries(std::vector<std::uint32_t>& entries, const NgramTable& counts) const {
    std::erase_if(entries, [&](std::uint32_t entry) { return counts.entries()[entry].documents < minimum_; });
    entries.shrink_to_fit();
  }

  std::vector<std::uint32_t>& entriesOfMarks(int length) { return entriesOfMarks_[static_cast<std::size_t>(length - 2)]; }

  bool isListed(std::uint32_t documents) const { return documents >= std::min<std::uint32_t>(2, minimum_); }

  std::uint32_t addCandidate(std::uint32_t documents, std::uint32_t occurrences) {
    CountedCandidate candidate;
    candidate.documents = documents;
    candidate.occurrences = occurrences;
    result_.candidates.push_back(std::move(candidate));
    return static_cast<std::uint32_t>(result_.candidates.size() - 1);
  }

  std::string composedSpelling(const WordNumbers& words, int length) const {
    std::string spelling;
    for (int i = 0; i < length; ++i) {
      if (i > 0) spelling += ' ';
      spelling += runs_.spellingText(bestSpelling_[words[static_cast<std::size_t>(i)]]);
    }
    return spelling;
  }

  void listCandidates() {
    bestSpelling_ = runs_.mostFrequentSpellings();
    candidateOfWord_.assign(runs_.wordCount(), kNoCandidate);
    for (std::uint32_t word = 0; word < runs_.wordCount(); ++word) {
      if (!runs_.isCandidateWord(word) || runs_.isStopword(word) || !isListed(runs_.documentsOf(word))) continue;
      candidateOfWord_[word] = addCandidate(runs_.documentsOf(word), runs_.occurrencesOf(word));
      result_.candidates.back().spelling = runs_.spellingText(bestSpelling_[word]);
    }
    for (int length = 2; length <= kLongestCandidate; ++length) {
      const std::vector<NgramCount>& entries = table(length).entries();
      std::vector<std::uint32_t>& candidateOf = candidateOfEntry_[static_cast<std::size_t>(length - 2)];
      candidateOf.assign(entries.size(), kNoCandidate);
      for (std::size_t entry = 0; entry < entries.size(); ++entry) {
        const NgramCount& count = entries[entry];
        if (runs_.isStopword(count.words[0]) ||
            runs_.isStopword(count.words[static_cast<std::size_t>(length - 1)]) || !isListed(count.documents)) {
          continue;
        }
        candidateOf[entry] = addCandidate(count.documents, count.occurrences);
        // Frequent sequences get their most frequent spelling from the runs.
        result_.candidates.back().spelling = composedSpelling(count.words, length);
      }
    }
  }

  std::uint32_t candidateOf(const WordNumbers& words, int length) const {
    if (length == 1) return candidateOfWord_[words[0]];
    const std::uint32_t entry = table(length).find(words, hashOfWordNumbers(words, length));
    return entry == NgramTable::kAbsent ? kNoCandidate : candidateOfEntry_[static_cast<std::size_t>(length - 2)][entry];
  }

  // The spellings of a sequence, each as its spelling numbers, in the order
  // first seen.
  struct SpellingCount {
    WordNumbers spellings{};
    std::uint32_t occurrences = 0;
  };

  void countSpelling(std::uint32_t candidate, std::size_t at, int length) {
    WordNumbers spelt{};
    std::copy_n(runs_.spellings().begin() + static_cast<std::ptrdiff_t>(at), length, spelt.begin());
    std::vector<SpellingCount>& counts = spellings_[candidate];
    for (SpellingCount& count : counts) {
      if (sameWordNumbers(count.spellings, spelt)) {
        ++count.occurrences;
        return;
      }
    }
    counts.push_back(SpellingCount{spelt, 1});
  }

  void takeMostFrequentSpelling(std::uint32_t candidate, int length) {
    const std::vector<SpellingCount>& counts = spellings_[candidate];
    if (counts.empty()) return;
    const SpellingCount* best = &counts.front();
    for (const SpellingCount& count : counts) {
      if (count.occurrences > best->occurrences) best = &count;
    }
    std::string spelling;
    for (int i = 0; i < length; ++i) {
      if (i > 0) spelling += ' ';
      spelling += runs_.spellingText(best->spellings[static_cast<std::size_t>(i)]);
    }
    result_.candidates[candidate].spelling = std::move(spelling);
  }

  // Whether every word of the sequence has a single spelling: then the
  // spelling composed of its words' is the only one.
  bool spelledOneWay(std::size_t at, int length) const {
    for (int i = 0; i < length; ++i) {
      if (!runs_.hasOneSpelling(runs_.wordOf(runs_.spellings()[at + static_cast<std::size_t>(i)]))) return false;
    }
    return true;
  }

  using CandidatesOfMarks = std::array<std::vector<std::uint32_t>, kLongestCandidate - 1>;

  // The entries of the marked places made their candidates in place, each
  // lookup apart from the others, so that their memory is awaited together
  // rather than one place at a time in the pass over the places.
  CandidatesOfMarks candidatesOfMarkedPlaces() {
    CandidatesOfMarks candidates = std::move(entriesOfMarks_);
    for (std::size_t index = 0; index < candidates.size(); ++index) {
      for (std::uint32_t& entry : candidates[index]) entry = candidateOfEntry_[index][entry];
    }
    return candidates;
  }

  // One pass over the frequent places: which candidates each document holds
  // and how the sequences are spelt.
  void findSpellingsAndDocumentTerms() {
    spellings_.assign(result_.candidates.size(), {});
    std::vector<std::uint32_t> lastDocument(result_.candidates.size(), 0);
    std::vector<int> lengthOf(result_.candidates.size(), 1);
    const auto note = [&](std::uint32_t candidate, std::size_t document) {
      if (candidate == kNoCandidate || lastDocument[candidate] == document + 1) return;
      lastDocument[candidate] = static_cast<std::uint32_t>(document + 1);
      result_.documentTerms.add(candidate);
    };
    const CandidatesOfMarks candidatesOfMarks = candidatesOfMarkedPlaces();
    std::array<std::size_t, kLongestCandidate - 1> nextMark{};
    for (std::size_t document = 0; document < runs_.documents(); ++document) {
      const std::size_t end = runs_.documentEnd(document);
      for (std::size_t at = runs_.documentStart(document); at < end; ++at) {
        if ((marks_[at] & markOfLength(1)) != 0) note(candidateOfWord_[runs_.wordOf(runs_.spellings()[at])], document);
        // A sequence is only counted where its shorter one is frequent, so
        // the marks of one place run from length 2 without a gap.
        for (int length = 2; length <= kLongestCandidate && (marks_[at] & markOfLength(length)) != 0; ++length) {
          const auto index = static_cast<std::size_t>(length - 2);
          const std::uint32_t candidate = candidatesOfMarks[index][nextMark[index]++];
          note(candidate, document);
          if (candidate != kNoCandidate && !spelledOneWay(at, length)) {
            lengthOf[candidate] = length;
            countSpelling(candidate, at, length);
          }
        }
      }
      result_.documentTerms.endDocument();
    }
    for (std::uint32_t candidate = 0; candidate < result_.candidates.size(); ++candidate) {
      takeMostFrequentSpelling(candidate, lengthOf[candidate]);
    }
    spellings_.clear();
    spellings_.shrink_to_fit();
  }

  // A shorter frequent candidate whose every occurrence lies inside a longer
  // one: its occurrences equal the longer one's times its place count there.
  void noteContainers(std::uint32_t longer, const WordNumbers& words, int length) {
    const std::int64_t longerOccurrences = result_.candidates[longer].occurrences;
    for (int part = 1; part < length; ++part) {
      for (int start = 0; start + part <= length; ++start) {
        WordNumbers inner{};
        std::copy_n(words.begin() + start, part, inner.begin());
        const std::uint32_t shorter = candidateOf(inner, part);
        if (shorter == kNoCandidate || result_.candidates[shorter].documents < minimum_) continue;
        std::vector<std::uint32_t>& containers = result_.candidates[shorter].containers;
        if (!containers.empty() && containers.back() == longer) continue;
        std::int64_t places = 0;
        for (int other = 0; other + part <= length; ++other) {
          places += std::equal(inner.begin(), inner.begin() + part, words.begin() + other) ? 1 : 0;
        }
        if (result_.candidates[shorter].occurrences == longerOccurrences * places) containers.push_back(longer);
      }
    }
  }

  void findContainers() {
    for (int length = 2; length <= kLongestCandidate; ++length) {
      const std::vector<NgramCount>& entries = table(length).entries();
      const std::vector<std::uint32_t>& candidateOf = candidateOfEntry_[static_cast<std::size_t>(length - 2)];
      for (std::size_t entry = 0; entry < entries.size(); ++entry) {
        if (candidateOf[entry] == kNoCandidate || entries[entry].documents < minimum_) continue;
        noteContainers(candidateOf[entry], entries[entry].words, length);
      }
    }
  }

  const WordRuns& runs_;
  const std::uint32_t minimum_;
  FrequentMarks marks_;
  std::array<NgramTable, kLongestCandidate - 1> tables_ = {NgramTable(2), NgramTable(3), NgramTable(4)};
  std::vector<std::uint32_t> bestSpelling_;
  std::vector<std::uint32_t> candidateOfWord_;
  std::array<std::vector<std::uint32_t>, kLongestCandidate - 1> candidateOfEntry_;
  std::vector<std::vector<SpellingCount>> spellings_;
  // Per length, the entry of each marked place, in the order of the places.
  std::array<std::vector<std::uint32_t>, kLongestCandidate - 1> entriesOfMarks_;
  std::vector<Place> places_;
  CandidateCounts result_;
};

}  // namespace

CandidateCounts countTextCandidates(const WordRuns& runs, std::uint32_t minimumDocuments) {
  return CandidateCounting(runs, minimumDocuments).counted();
}

}  // namespace coword
