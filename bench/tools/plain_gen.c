/* The three texts of a list of well-formed entries under the default wiring, Direct: the yardsticks for
   segcode-gen, written as a C programmer would who wants them fast and plain.
   Usage: plain_gen switch|array|port LIST utf-8|cp1251 */
#include <stdio.h>
#include <string.h>
#include <unistd.h>

/* Windows-1251 bytes 0x80 to 0xBF; 0xC0 to 0xFF are U+0410 to U+044F. */
static const unsigned short upper[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};
static char out[1 << 16];
static size_t used;
static int utf8;

static void put(const char *text, size_t size) { /* the text's bytes in the output's encoding */
  for (size_t i = 0; i < size; i++) {
    unsigned c = (unsigned char)text[i], cp = c < 0x80 ? c : c >= 0xC0 ? 0x410 + c - 0xC0 : upper[c - 0x80];
    if (used > sizeof out - 4) fwrite(out, 1, used, stdout), used = 0;
    if (!utf8 || cp < 0x80) out[used++] = (char)c;
    else if (cp < 0x800) out[used++] = (char)(0xC0 | cp >> 6), out[used++] = (char)(0x80 | (cp & 0x3F));
    else out[used++] = (char)(0xE0 | cp >> 12), out[used++] = (char)(0x80 | (cp >> 6 & 0x3F)),
         out[used++] = (char)(0x80 | (cp & 0x3F));
  }
}
#define PUT(literal) put(literal, sizeof literal - 1)
#define COPY(literal) memcpy(o, literal, sizeof literal - 1), o += sizeof literal - 1

int main(int argc, char **argv) {
  char line[256], comment[1];
  /* A fifth argument "sync" flushes the text to disk, as any file that must survive a crash is written. */
  const int sync = argc == 5 && strcmp(argv[4], "sync") == 0;
  FILE *list = argc == 4 || sync ? fopen(argv[2], "rb") : NULL;
  const char format = list != NULL ? argv[1][0] : 0; /* s, a or p */
  long count = 0;
  if (list == NULL || (format != 's' && format != 'a' && format != 'p')) return 2;
  utf8 = strcmp(argv[3], "utf-8") == 0;
  if (format == 'a') { /* the opening line needs the count: one pass to count, one to write */
    while (fgets(line, sizeof line, list)) count++;
    rewind(list);
    used = (size_t)sprintf(out, "BYTE CONST LED_MAP[%ld] = {\n", count);
  } else {
    if (format == 'p')
      PUT("//\xC7\xE0\xEF\xE8\xF1\xFC \xE2\xFB\xEF\xEE\xEB\xED\xFF\xE5\xF2\xF1\xFF \xE2 \xF0\xE5\xE3\xE8\xF1\xF2\xF0 "
          "PORTB\nvoid ValueToSegment(unsigned char val)\n{\n char res=242;\n switch(val)\n   {\n");
    else
      PUT("unsigned char ValueToSegment(unsigned char val)\n{\n char res=242;\n switch(val)\n   {\n");
  }
  while (fgets(line, sizeof line, list)) {
    const char *digit = line[0] != '0' ? line : line[1] != '0' ? line + 1 : line + 2; /* no zeros in front */
    const int code = (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
    char *o;
    if (used > sizeof out - 64) fwrite(out, 1, used, stdout), used = 0;
    o = out + used;
    comment[0] = (char)code;
    if (format == 'a') {
      COPY("      0b");
      for (int bit = 7; bit >= 0; bit--) *o++ = line[4 + bit]; /* BIT7, segment h, first */
      COPY(",  //");
      while (digit < line + 3) *o++ = *digit++;
      *o++ = ' ';
      used = (size_t)(o - out);
      if (code > 32) PUT("("), put(comment, 1), PUT(")");
      PUT("\n");
      continue;
    }
    COPY("      case ");
    while (digit < line + 3) *o++ = *digit++;
    if (format == 'p') COPY(": PORTB=0b");
    else COPY(": res=0b");
    for (int bit = 7; bit >= 0; bit--) *o++ = line[4 + bit];
    COPY(";\tbreak; ");
    used = (size_t)(o - out);
    if (code > 32) PUT("// ");
    if (code == '\\') PUT("'\\'");
    else if (code > 32) put(comment, 1);
    PUT("\n");
  }
  if (format == 'a')
    PUT("      };\n");
  else if (format == 'p')
    PUT("      default: PORTB=0; // \xD1\xE8\xEC\xE2\xEE\xEB, \xE2\xFB\xE2\xEE\xE4\xE8\xEC\xFB\xE9 \xEF\xEE "
        "\xF3\xEC\xEE\xEB\xF7\xE0\xED\xE8\xFE\n   }\n}\n");
  else
    PUT("      default: res=0; // \xD1\xE8\xEC\xE2\xEE\xEB, \xE2\xFB\xE2\xEE\xE4\xE8\xEC\xFB\xE9 \xEF\xEE "
        "\xF3\xEC\xEE\xEB\xF7\xE0\xED\xE8\xFE\n   }\nreturn res;\n}\n");
  fwrite(out, 1, used, stdout);
  if (fclose(list) != 0 || fflush(stdout) != 0) return 1;
  return sync && fsync(fileno(stdout)) != 0;
}
