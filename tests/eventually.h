#pragma once

// How long a test waits for something that the event loop is bound to do soon. The intervals
// involved are at most 120 ms; the generous bound keeps a heavily loaded machine (the whole
// suite runs in parallel) from turning a slow event loop into a failure.
constexpr int eventually = 30000;
