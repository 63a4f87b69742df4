import { useRef, useState } from "preact/hooks";
import { Button } from "../../components/Button";
import { EmptyBox } from "../../components/EmptyBox";
import { StudioNote } from "../../components/StudioNote";
import { useConfirm } from "../../components/useConfirm";
import { useBusy } from "../../hooks/useBusy";
import type { TabProps } from "../tabs";
import { ActivityFilters } from "./ActivityFilters";
import { ActivityRow } from "./ActivityRow";
import "./ActivityTab.css";
import { filterActivity, NO_FILTER } from "./filter";

export function ActivityTab({ data: { activity: log }, operations }: TabProps) {
  const [filter, setFilter] = useState(NO_FILTER);
  const [dialog, confirm] = useConfirm();
  const [clearing, runClear] = useBusy();
  const shown = filterActivity(log, filter);
  // Entries arrive while the question is open.
  const entryCount = useRef(log.length);
  entryCount.current = log.length;

  function askToClear() {
    const entries = () =>
      `${entryCount.current} activity entries, including entries hidden by filters`;
    confirm(
      {
        title: "Clear activity?",
        message: () => `Clear all ${entries()}? This cannot be undone.`,
        confirmLabel: "Clear activity",
      },
      () => runClear(operations.clearActivity),
    );
  }

  return (
    <>
      <StudioNote icon="clock">
        Every rule fire, HTTP call, button click and notification lands here — newest first.
      </StudioNote>
      <div class="activity-head row">
        <h3 class="section-title grow">Activity log</h3>
        <Button small disabled={log.length === 0 || clearing} onClick={askToClear}>
          {clearing ? "Clearing…" : "Clear all"}
        </Button>
      </div>
      {log.length === 0 ? (
        <EmptyBox title="Nothing yet.">
          Send a webhook test or click an action button — the story shows up here in real time.
        </EmptyBox>
      ) : (
        <ActivityFilters log={log} shownCount={shown.length} filter={filter} onChange={setFilter} />
      )}
      {log.length > 0 && shown.length === 0 && (
        <EmptyBox title="No matching activity.">
          Change the filters or search to see more entries.
        </EmptyBox>
      )}
      {shown.length > 0 && (
        <ul class="activity-list">
          {shown.map((entry) => (
            <ActivityRow key={entry.id} entry={entry} />
          ))}
        </ul>
      )}
      {dialog}
    </>
  );
}
