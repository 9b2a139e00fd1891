_ inform 0,"100% sure, %x %%"
