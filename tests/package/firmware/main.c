/*
 * Prints two ValueToSegment results, MapByte(0) and Other() on one line.
 */
#include <stdio.h>

#include "segments.h"

unsigned char MapByte(int index);
int Other(void);

int main(void) {
  printf("%d %d %d %d\n", ValueToSegment('0'), ValueToSegment('1'), MapByte(0), Other());
  return 0;
}
