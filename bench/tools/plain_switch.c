/* The switch text of a list of well-formed entries under the default wiring, Direct, written as plainly as C
   allows: the yardstick for segcode-gen. Usage: plain_switch LIST utf-8|cp1251 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Windows-1251 bytes 0x80 to 0xBF; 0xC0 to 0xFF are U+0410 to U+044F. */
static const unsigned short upper[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};
static int utf8;

static void put(const char *text) {
  for (; *text; text++) {
    unsigned c = (unsigned char)*text, cp = c < 0x80 ? c : c >= 0xC0 ? 0x410 + c - 0xC0 : upper[c - 0x80];
    if (!utf8 || cp < 0x80) putchar(c);
    else if (cp < 0x800) putchar(0xC0 | cp >> 6), putchar(0x80 | (cp & 0x3F));
    else putchar(0xE0 | cp >> 12), putchar(0x80 | (cp >> 6 & 0x3F)), putchar(0x80 | (cp & 0x3F));
  }
}

int main(int argc, char **argv) {
  char line[256], comment[2] = {0, 0};
  FILE *list = argc == 3 ? fopen(argv[1], "rb") : NULL;
  if (list == NULL) return 2;
  utf8 = strcmp(argv[2], "utf-8") == 0;
  put("unsigned char ValueToSegment(unsigned char val)\n{\n char res=242;\n switch(val)\n   {\n");
  while (fgets(line, sizeof line, list)) {
    const char *d = line + 4;
    int code = (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
    printf("      case %d: res=0b%c%c%c%c%c%c%c%c;\tbreak; ", code, d[7], d[6], d[5], d[4], d[3], d[2], d[1], d[0]);
    comment[0] = (char)code;
    if (code > 32) fputs("// ", stdout), put(code == '\\' ? "'\\'" : comment);
    putchar('\n');
  }
  put("      default: res=0; // \xD1\xE8\xEC\xE2\xEE\xEB, \xE2\xFB\xE2\xEE\xE4\xE8\xEC\xFB\xE9 \xEF\xEE "
      "\xF3\xEC\xEE\xEB\xF7\xE0\xED\xE8\xFE\n   }\nreturn res;\n}\n");
  return fclose(list) != 0 || fflush(stdout) != 0;
}
