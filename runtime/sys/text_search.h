// Finding a text inside another, ASCII letters matching in either case when
// asked: the search of "replace" with a text.
#pragma once
#include <cstddef>

#include "runtime/text.h"

namespace runtime {

// Searches for one text, set up once for all the searches of a replace.
// With ignoreCase only "a".."z" and "A".."Z" match each other.
class CTextFinder {
public:
  // find must not be empty.
  CTextFinder(TextView find, bool ignoreCase);

  // The first occurrence at or after from, or npos.
  std::size_t Find(TextView source, std::size_t from) const;

private:
  std::size_t FindFirstUnit(TextView source, std::size_t at, std::size_t last) const;
  bool RestMatches(const Char* candidate) const;

  TextView find_;
  bool ignoreCase_;
  // The first unit a candidate must have once the mask is set in it: an
  // ASCII letter's two cases meet at its lower case.
  Char target_;
  Char mask_;
};

}  // namespace runtime
