/* Includes no generated header, so a change of the list must not compile it again. */
int Other(void) { return 7; }
