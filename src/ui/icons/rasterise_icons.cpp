// Build step: draws each SVG picture at the size the window shows it and writes the pixels as C++ initialisers, so
// that the window's start shows its pictures without parsing and drawing SVG.
// usage: rasterise_icons OUTPUT.inc SIDE RESOURCE=FILE.svg...
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ui/widgets/svg_render.h"

int main(int argc, char* argv[]) {
  if (argc < 4) {
    std::fputs("usage: rasterise_icons OUTPUT.inc SIDE RESOURCE=FILE.svg...\n", stderr);
    return 2;
  }
  const char* output = argv[1];
  const int side = std::atoi(argv[2]);
  std::string text = "// Generated when the program is built, from the SVG pictures; not to be edited.\n";
  for (int i = 3; i < argc; ++i) {
    const std::string pair = argv[i];
    const std::size_t equals = pair.find('=');
    if (equals == std::string::npos) {
      std::fprintf(stderr, "rasterise_icons: %s: expected RESOURCE=FILE.svg\n", argv[i]);
      return 2;
    }
    const std::string file = pair.substr(equals + 1);
    const QImage image = segcode::RenderSvgPicture(QString::fromStdString(file), QSize(side, side));
    if (image.isNull() || image.width() != side || image.height() != side) {
      std::fprintf(stderr, "rasterise_icons: %s: could not be drawn\n", file.c_str());
      return 1;
    }
    text += "{\"" + pair.substr(0, equals) + "\", {";
    for (int y = 0; y < side; ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < side; ++x) {
        char word[16];
        std::snprintf(word, sizeof word, "0x%08xu,", static_cast<unsigned>(line[x]));
        text += word;
      }
      text += '\n';
    }
    text += "}},\n";
  }
  std::FILE* out = std::fopen(output, "wb");
  if (out == nullptr) {
    std::perror(output);
    return 1;
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  if (std::fclose(out) != 0 || !written) {
    std::fprintf(stderr, "rasterise_icons: %s: could not be written\n", output);
    return 1;
  }
  return 0;
}
