// A stand-in tool for the benchmarks: does nothing and exits at once with status 0.
int main() { return 0; }
