import { useState } from "preact/hooks";
import { BOARD_LIMIT_EVENT, readBoardLimit, writeBoardLimit } from "../../board/limit";
import { Field } from "../../components/Field";
import { Select } from "../../components/Select";
import { plainChoices } from "../../lib/vocabulary";

const LIMITS = plainChoices(["3", "5", "10", "20", "50", "100"]);

export function CardLimitField() {
  const [limit, setLimit] = useState(readBoardLimit);

  function choose(value: string) {
    const stored = writeBoardLimit(value);
    setLimit(stored);
    window.dispatchEvent(new CustomEvent(BOARD_LIMIT_EVENT, { detail: stored }));
  }

  return (
    <Field
      label="Max cards per source"
      hint="A noisy source shows this many cards per group; the rest stay behind “Show more”."
    >
      <Select class="narrow" choices={LIMITS} value={String(limit)} onValue={choose} />
    </Field>
  );
}
