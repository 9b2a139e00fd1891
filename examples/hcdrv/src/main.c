/* main.c - the program of the hcdrv example: reads the buttons and draws a frame. */
#include <pda.h>

extern int step(int state, int buttons);

static unsigned char frame[32 * 32];

int main(void) {
  int state = 0;
  for (;;) {
    state = step(state, pda_buttons());
    frame[state & 1023] ^= 1;
    pda_blit(frame);
  }
}
