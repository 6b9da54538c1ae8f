/* Returns one entry of LED_MAP; index must lie inside the table. */
#define BYTE unsigned char
#define CONST const
#include "led_map.h"

unsigned char MapByte(int index) { return LED_MAP[index]; }
