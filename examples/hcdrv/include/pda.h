/* pda.h - a header found through c_include_path in tavi.ini. */
#ifndef PDA_H
#define PDA_H
int pda_buttons(void);
void pda_blit(const unsigned char* frame);
#endif
