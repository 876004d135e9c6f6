#pragma once

// The two stages of the search text folding. The pre stage makes the text the register is
// matched against; the post stage keeps letters and only evens out punctuation, for the
// comparison that sorts hits into classes.
enum EFilterStage {
    eFilterPre = 0,
    eFilterPost = 1
};
