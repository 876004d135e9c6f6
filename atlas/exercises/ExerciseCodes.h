#pragma once

// The click codes that tie the lesson chooser, the lesson window, the games and the
// exercise manager together.
namespace ExerciseCode {
enum : int {
    End = 5,            // end the exercises and give the map back
    Start = 7513,       // start a game with the chosen settings
    NextTasks = 7514,   // new tasks of the running game
    CloseLesson = 7515, // close the lesson window from outside
    EndLesson = 7516,   // end the lesson and choose again
    Repeat = 7517,      // the same tasks again
    Solution = 7518,    // show the solution
};
}
