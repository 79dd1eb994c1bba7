#include "components/BenchTriggerCounter.h"

// Everything is inline; the file keeps the one-class-per-pair layout.
