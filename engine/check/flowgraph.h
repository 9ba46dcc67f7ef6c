// The ways the executor moves between the lines of one script file: the
// line after, jumps and calls inside the file, the branches of ^if and ^sw
// blocks and the turns of ^wh loops. Lines of macro bodies have no ways.
#pragma once
#include <string>
#include <vector>

#include "engine/check/scriptsource.h"

struct FlowGraph {
    std::vector<std::vector<int>> next;  // per line of the source: the lines that may run after it
    std::vector<int> section;            // per line: the index of its section, -1 before the first
    std::vector<int> sectionLine;        // per section: its line
};

void BuildFlowGraph(const ScriptSource& source, FlowGraph& out);
