// The processor probe: level 1 no identification instruction, 2 no packed
// integer unit, 3 packed integers, 4 packed integers and conditional moves.
#pragma once

int CpuLevel();
// 1 for levels 3 and 4.
int MmxFromLevel(int level);
