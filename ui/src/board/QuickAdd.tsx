import { type Dispatch, type StateUpdater, useRef } from "preact/hooks";
import { Icon } from "../components/Icon";
import { Select } from "../components/Select";
import { TextInput } from "../components/TextInput";
import { MINUTE } from "../lib/format";
import { PRIORITY_CHOICES } from "../lib/vocabulary";
import type { Operations } from "../state/operations";
import "./QuickAdd.css";

const NO_DUE = "none";
const DUE_PRESETS = [
  { value: "10", label: "10 min" },
  { value: "30", label: "30 min" },
  { value: "60", label: "1 hour" },
  { value: NO_DUE, label: "no due" },
];

export const EMPTY_QUICK_TASK = { title: "", priority: "normal", due: "30" };
type QuickTask = typeof EMPTY_QUICK_TASK;

type Props = {
  task: QuickTask;
  onChange: Dispatch<StateUpdater<QuickTask>>;
  onAdd: Operations["addTask"];
};

export function QuickAdd({ task, onChange, onAdd }: Props) {
  // A second Enter before the answer must not add the same task twice, while another one may be
  // added as soon as it is typed: a rule can keep the first answer waiting.
  const adding = useRef(new Set<string>());
  const title = task.title.trim();
  const edit = (patch: Partial<QuickTask>) => onChange((current) => ({ ...current, ...patch }));

  async function add(added: string) {
    adding.current.add(added);
    const dueAt = task.due === NO_DUE ? undefined : Date.now() + Number(task.due) * MINUTE;
    const outcome = await onAdd({ title: added, priority: task.priority, dueAt });
    adding.current.delete(added);
    // What was typed meanwhile stays.
    if (outcome.ok) {
      onChange((current) =>
        current.title.trim() === added ? { ...current, title: "", priority: "normal" } : current,
      );
    }
  }

  function submit(event: Event) {
    event.preventDefault();
    if (title && !adding.current.has(title)) add(title);
  }

  return (
    <form class="quickadd" onSubmit={submit}>
      <TextInput
        class="quick-input"
        placeholder="Add a task for yourself…"
        aria-label="Add a task for yourself"
        value={task.title}
        onValue={(text) => edit({ title: text })}
      />
      <Select
        class="quick-select"
        title="Priority"
        aria-label="Priority"
        choices={PRIORITY_CHOICES}
        value={task.priority}
        onValue={(priority) => edit({ priority })}
      />
      <Select
        class="quick-select"
        title="Due"
        aria-label="Due"
        choices={DUE_PRESETS}
        value={task.due}
        onValue={(due) => edit({ due })}
      />
      <button
        type="submit"
        class="quick-add-btn"
        title="Add task"
        aria-label="Add task"
        disabled={!title}
      >
        <Icon name="plus" stroke={2.2} />
      </button>
    </form>
  );
}
