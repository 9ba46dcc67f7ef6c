// The named constants scripts use as symbolic arguments (LEFT, CENTER,
// EF_L2R, ...), created at engine start in their fixed order.
#pragma once

class NamedList;

void DeclareNamedConstants(NamedList& constants);
