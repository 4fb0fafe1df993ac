#pragma once
// Table walks by GETBULK. One answer carries the next objects of every column for several rows;
// each walk step is then answered from it exactly as a get-next of the same identifiers would have
// been, so rows, column ends and results stay those of a get-next walk and only the number of
// exchanges changes.
#include <map>
#include <vector>

#include "VxSnmpTransport.h"

class VxBulkWalk {
public:
  // What a GETBULK answer means for the step that asked it.
  enum class Verdict {
    Answered,  // the step's answer was taken from it
    Retry,     // too big: ask again with fewer repetitions
    GetNext,   // refused, or not an answer a walk can follow: ask this step by get-next
    Failed,    // no answer at all (time-out, transport, security): the step ends as a get-next would
  };

  // Walks to this target may go by GETBULK: SNMPv2c or v3, and the agent has not refused it.
  static bool Allowed(const VxTargetSpec &target);
  // The agent answered get-next where it refused GETBULK: walk it by get-next for the rest of the run.
  static void Refused(const VxTargetSpec &target);
  // Forgets what was learned about agents (tests start from a clean run).
  static void ForgetAgents();

  // A new walk: objects brought for an earlier one are never served again.
  void Restart();
  // The answer a get-next of `request` would have had, when the last GETBULK answer holds it.
  bool Serve(const std::vector<VxBinding> &request, VxRawResult &answer) const;
  // Max-repetitions for the next GETBULK of `request`: as many rows as fit one datagram.
  int32_t Repetitions(const VxTargetSpec &target, const std::vector<VxBinding> &request) const;
  // Takes in the answer to a GETBULK of `request`; on Answered, `answer` holds the step's answer.
  Verdict Take(const VxTargetSpec &target, const std::vector<VxBinding> &request, int32_t repetitions,
               const VxRawResult &bulk, VxRawResult &answer);

  // The largest max-repetitions asked since the walk began, and the median of those asked: the
  // value the walk settled on (benchmarks report both).
  int32_t LargestRepetitions() const { return Largest; }
  int32_t MedianRepetitions() const;

private:
  int32_t RowOctets(const std::vector<VxBinding> &request) const;

  std::map<VxSubIds, VxBinding> Next;  // identifier asked -> the object the agent gave as its next
  VxSNMPDevice Source;
  int32_t RepetitionBytes = 0;  // encoded size of one repetition in the last answer
  int32_t RetryBelow = 0;       // after tooBig: ask fewer than this
  int32_t Largest = 0;
  std::map<int32_t, int> Asked;  // max-repetitions -> GETBULKs that asked it
};

// A get-next answer a walk can follow: every binding moved forward or reports the end of the view.
bool VxAnswerMovesForward(const std::vector<VxBinding> &request, const VxRawResult &answer);
