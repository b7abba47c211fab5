#include "driver/failure.h"

int main() { return 0; }
