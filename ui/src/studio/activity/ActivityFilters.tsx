import { Field } from "../../components/Field";
import { Select } from "../../components/Select";
import { TextInput } from "../../components/TextInput";
import { plainChoices } from "../../lib/vocabulary";
import type { LogEntry } from "../../model";
import type { ActivityFilter } from "./filter";

const STATUSES = [
  { value: "all", label: "All statuses" },
  { value: "ok", label: "Succeeded" },
  { value: "failed", label: "Failed" },
];

type Props = {
  log: LogEntry[];
  shownCount: number;
  filter: ActivityFilter;
  onChange: (filter: ActivityFilter) => void;
};

export function ActivityFilters({ log, shownCount, filter, onChange }: Props) {
  const kinds = [...new Set(log.map((entry) => entry.kind))].sort();
  return (
    <div class="activity-filters">
      <Field label="Search activity">
        <TextInput
          placeholder="Search title or detail"
          value={filter.search}
          onValue={(search) => onChange({ ...filter, search })}
        />
      </Field>
      <div class="field-row">
        <Field label="Type">
          <Select
            choices={[{ value: "all", label: "All types" }, ...plainChoices(kinds)]}
            value={filter.kind}
            onValue={(kind) => onChange({ ...filter, kind })}
          />
        </Field>
        <Field label="Status">
          <Select
            choices={STATUSES}
            value={filter.status}
            onValue={(status) => onChange({ ...filter, status })}
          />
        </Field>
      </div>
      <p class="hint" aria-live="polite">
        {shownCount} of {log.length} entries
      </p>
    </div>
  );
}
