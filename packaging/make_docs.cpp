// Writes the documents made from the option table: make_docs man FILE (the manual page),
// make_docs markdown (the README's option list, to standard output).
#include <cstdio>
#include <fstream>
#include <string>

#include "app/option_docs.h"

int main(int argc, char** argv) {
  const std::string what = argc >= 2 ? argv[1] : "";
  if (what == "markdown" && argc == 2) {
    std::fputs(letterloft::optionsMarkdown().c_str(), stdout);
    return 0;
  }
  if (what == "man" && argc == 3) {
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    if (!(out << letterloft::manPage(LETTERLOFT_VERSION)) || !out.flush()) {
      std::fprintf(stderr, "make_docs: cannot write %s\n", argv[2]);
      return 1;
    }
    return 0;
  }
  std::fprintf(stderr, "usage: make_docs man FILE | make_docs markdown\n");
  return 2;
}
