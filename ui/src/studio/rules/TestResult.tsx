import type { RuleTestResult } from "../../model";
import "../../components/Chip.css";
import { ErrorLine } from "../../components/ErrorLine";
import { reveal } from "../../lib/reveal";

function details({ error, matched, action_summaries: summaries }: RuleTestResult) {
  if (error) return <ErrorLine>{error}</ErrorLine>;
  if (summaries.length === 0) return matched && <p class="hint">No actions to render.</p>;
  return (
    <ul class="test-summaries mono">
      {summaries.map((summary, index) => (
        <li key={index}>{summary}</li>
      ))}
    </ul>
  );
}

export function TestResult({ result }: { result: RuleTestResult }) {
  return (
    <div ref={reveal} class="test-result stack" role="status">
      <div class="row wrap">
        <span class={`test-badge chip ${result.matched ? "matched" : "unmatched"}`}>
          {result.matched ? "Would match" : "Would not match"}
        </span>
        <span class="hint">{result.actions_would_fire} action(s) would fire</span>
      </div>
      {details(result)}
    </div>
  );
}
