// The search built a second time, with BMI2 and AVX2, for the processors that have them.
#if defined(__BMI2__) && defined(__AVX2__)
#include "engine/search.cpp"  // NOLINT(bugprone-suspicious-include): the same code, other flags
#endif
