/*
 * Holds the program's built-in English stopword list and its publisher boilerplate phrases as two
 * lists of views into string literals, which StopwordSet turns into stored words. Each list is a
 * function-local static, built once on the first call and shared by every caller after that. The
 * language makes that first initialization happen once even if callers race. Entries are written
 * in lower case, and what they become when stored is decided by analysisWordOf, not here.
 */
#include "prepare/stopwords.h"

namespace coword {

// The views point at string literals, which last for the whole program, so the returned reference
// and its views never dangle.
const std::vector<std::string_view>& shippedStopwords() {
  // Entries may carry dots or hyphens ("e.g", "well-known"). StopwordSet inserts each one's stored
  // form, so two entries that store alike become one set member.
  static const std::vector<std::string_view> words = {
      // articles, determiners and quantifiers
      "a", "an", "the", "this", "that", "these", "those", "some", "any", "each", "every", "either",
      "neither", "no", "none", "all", "both", "few", "fewer", "many", "much", "more", "most",
      "less", "least", "several", "such", "other", "others", "another", "same", "own", "certain",
      "various", "whole", "enough", "one", "ones", "two", "three", "first", "second", "third",
      // pronouns
      "i", "me", "my", "mine", "myself", "we", "us", "our", "ours", "ourselves", "you", "your",
      "yours", "yourself", "yourselves", "he", "him", "his", "himself", "she", "her", "hers",
      "herself", "it", "its", "itself", "they", "them", "their", "theirs", "themselves", "who",
      "whom", "whose", "which", "what", "whatever", "whichever", "whoever", "someone", "something",
      "anyone", "anything", "everyone", "everything", "nothing", "nobody",
      // auxiliaries and modal verbs
      "am", "is", "are", "was", "were", "be", "been", "being", "have", "has", "had", "having",
      "do", "does", "did", "doing", "done", "will", "would", "shall", "should", "can", "could",
      "may", "might", "must", "need", "ought", "cannot", "get", "gets", "got", "make", "makes",
      "made",
      // prepositions
      "about", "above", "across", "after", "against", "along", "amid", "among", "amongst",
      "around", "at", "before", "behind", "below", "beneath", "beside", "besides", "between",
      "beyond", "by", "despite", "down", "during", "except", "for", "from", "in", "inside", "into",
      "like", "near", "of", "off", "on", "onto", "out", "outside", "over", "per", "since",
      "than", "through", "throughout", "to", "toward", "towards", "under", "underneath", "unlike",
      "until", "up", "upon", "via", "with", "within", "without", "versus", "vs",
      // conjunctions and connectives
      "and", "or", "nor", "but", "yet", "so", "if", "unless", "because", "although", "though",
      "while", "whilst", "whereas", "whether", "when", "whenever", "where", "wherever", "whereby",
      "wherein", "how", "why", "then", "thus", "hence", "therefore", "however", "moreover",
      "furthermore", "nevertheless", "nonetheless", "meanwhile", "otherwise", "accordingly",
      "consequently", "additionally", "instead", "indeed", "namely", "rather", "else",
      // adverbs of degree, time and manner
      "also", "very", "too", "quite", "just", "only", "even", "still", "already", "again",
      "always", "never", "often", "sometimes", "usually", "generally", "mostly", "mainly",
      "largely", "particularly", "especially", "respectively", "approximately", "almost", "nearly",
      "highly", "well", "further", "here", "there", "now", "currently", "recently", "previously",
      "finally", "firstly", "secondly", "lastly", "together", "therein", "thereby",
      "e.g", "i.e", "etc", "et", "al",
      // general words of academic prose
      "using", "used", "use", "uses", "based", "according", "regarding", "concerning",
      "including", "include", "includes", "included", "show", "shows", "showed", "shown",
      "find", "found", "finds", "present", "presents", "presented", "propose", "proposes",
      "proposed", "provide", "provides", "provided", "obtain", "obtained", "given", "give",
      "gives", "allow", "allows", "allowed", "considered", "consider", "considering", "describe",
      "described", "describes", "investigate", "investigated", "investigates", "examine",
      "examined", "demonstrate", "demonstrated", "suggest", "suggests", "suggested", "indicate",
      "indicates", "indicated", "reveal", "revealed", "reveals", "report", "reported", "discuss",
      "discussed", "aim", "aims", "aimed", "paper", "article", "different", "significant", "significantly", "important", "main", "possible",
      "potential", "specific", "related", "associated", "respective", "overall", "due", "able",
      "well-known", "thereof",
  };
  // A reference to the static is returned, so callers that iterate it make no copy.
  return words;
}

// StopwordSet::holdsBoilerplate finds phrases as whole blank-separated words and stops at the
// first match. The order here therefore matters only for how soon a match is found and for the
// order of boilerplateWords.
const std::vector<std::string_view>& shippedBoilerplatePhrases() {
  // A phrase and a longer one starting with it ("elsevier", "elsevier ltd") are both kept, and
  // each becomes its own entry of boilerplateWords. For holdsBoilerplate, the shorter one already
  // matches wherever the longer one does. A phrase whose stored form is empty is dropped by
  // StopwordSet.
  static const std::vector<std::string_view> phrases = {
      "all rights reserved", "copyright", "elsevier", "elsevier ltd", "elsevier b.v.",
      "elsevier inc", "elsevier science", "springer", "springer nature", "springer-verlag",
      "springer science+business media", "wiley", "wiley periodicals", "john wiley & sons",
      "wiley-vch", "taylor & francis", "informa uk limited", "published by",
      "this article", "the author(s)", "licensee", "mdpi",
      "creative commons", "open access article", "distributed under the terms",
      "ieee", "sage publications", "oxford university press", "cambridge university press",
      "emerald publishing", "emerald group publishing", "inderscience", "hindawi", "frontiers media",
      "american chemical society", "royal society of chemistry", "ltd", "inc", "gmbh", "b.v.",
      "llc", "pty",
  };
  // Like shippedStopwords, this returns a reference to one static list.
  return phrases;
}

}  // namespace coword
