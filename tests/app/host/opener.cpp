// tts_report_opener: the browser of the end-to-end tests. The test prefix
// associates .html files with it; it writes the path it was given into
// C:\tts-e2e\abierto.txt and ends.
#include <cstdio>

int main(int argc, char** argv) {
  std::FILE* out = std::fopen("C:\\tts-e2e\\abierto.txt", "wb");
  if (!out)
    return 1;
  if (argc > 1)
    std::fputs(argv[1], out);
  std::fclose(out);
  return 0;
}
