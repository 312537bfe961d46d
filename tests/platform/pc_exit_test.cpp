// The one way out of a program: exit codes of RunProgram and the chain of termination actions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/host_headless.h"
#include "platform/pc.h"

namespace {

// The exit actions take no arguments and return nothing, so they report through this list. Each
// test clears it before its run.
std::vector<std::string> Log;
ExitAction PreviousOfChained = nullptr;

void FirstAction() {
  Log.push_back("first");
}

// Chains as the graphics exit handler does: puts its predecessor back.
void ChainedAction() {
  Log.push_back("chained");
  ExitProc = PreviousOfChained;
}

// The predecessor must be put back before Halt, which does not return. In the other order
// FirstAction would drop out of the chain.
void HaltingChainedAction() {
  Log.push_back("halting");
  ExitProc = PreviousOfChained;
  Halt(5);
}

// FirstAction becomes the oldest link, and last runs before it. PreviousOfChained has to be saved
// before ExitProc is overwritten, or the link to FirstAction would be lost.
void InstallChain(ExitAction last) {
  ExitProc = FirstAction;
  PreviousOfChained = ExitProc;
  ExitProc = last;
}

TEST(ProgramExitTest, EveryWayOutRunsTheChainNewestFirst) {
  struct Case {
    const char* name;
    int haltCode;  // -1: return normally
    int exitCode;
  };
  for (Case c : {Case{"return", -1, 0}, Case{"halt", 7, 7}, Case{"halt zero", 0, 0}}) {
    SCOPED_TRACE(c.name);
    Log.clear();
    HeadlessHost host;
    // Stays false if Halt leaves the body at once; only the case with code -1 gets as far as
    // setting it.
    bool afterHalt = false;
    const int code = RunProgram(host, {}, [&] {
      EXPECT_EQ(&CurrentHost(), &host);
      InstallChain(ChainedAction);
      if (c.haltCode >= 0) Halt(c.haltCode);
      afterHalt = true;
    });
    EXPECT_EQ(code, c.exitCode);
    EXPECT_EQ(Log, (std::vector<std::string>{"chained", "first"}));
    EXPECT_EQ(afterHalt, c.haltCode < 0);
    EXPECT_EQ(ExitProc, nullptr);
    EXPECT_NE(&CurrentHost(), &host);
  }
}

TEST(ProgramExitTest, HaltInsideAnActionSetsTheCodeAndTheRestStillRuns) {
  Log.clear();
  HeadlessHost host;
  const int code = RunProgram(host, {}, [] {
    InstallChain(HaltingChainedAction);
    Halt(2);
  });
  // The later code 5 replaces the 2 that began the exit.
  EXPECT_EQ(code, 5);
  EXPECT_EQ(Log, (std::vector<std::string>{"halting", "first"}));
}

}  // namespace
