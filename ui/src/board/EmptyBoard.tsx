import { Button } from "../components/Button";
import { Icon } from "../components/Icon";
import "./EmptyBoard.css";

type Props = {
  /** Nothing is set up yet that could bring a task. */
  isNew: boolean;
  onOpenStudio: () => void;
};

export function EmptyBoard({ isNew, onOpenStudio }: Props) {
  if (isNew) {
    return (
      <div class="empty empty-onboarding">
        <span class="empty-ring">
          <Icon name="bolt" size={26} />
        </span>
        <h2>Set up your first automation</h2>
        <p>
          Orvi is ready. Add a source (email, WhatsApp, webhook) and a rule to route incoming items
          to tasks.
        </p>
        <Button variant="primary" onClick={onOpenStudio}>
          Open automation studio
        </Button>
      </div>
    );
  }
  return (
    <div class="empty">
      <span class="empty-ring">
        <Icon name="check" size={26} />
      </span>
      <h2>All clear</h2>
      <p>
        Nothing is waiting on you right now. New items from your sources will land here
        automatically.
      </p>
    </div>
  );
}
