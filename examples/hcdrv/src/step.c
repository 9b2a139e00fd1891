/* step.c - one step of the example's state machine. */
int step(int state, int buttons) {
  if (buttons & 1) return state + 1;
  if (buttons & 2) return state - 1;
  return state;
}
