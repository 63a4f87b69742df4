import { useMemo } from "preact/hooks";
import { Board } from "../board/Board";
import { useBoard } from "../board/useBoard";
import { DialogLayer } from "../components/DialogLayer";
import { ErrorBoundary } from "../components/ErrorBoundary";
import { useConfirm } from "../components/useConfirm";
import { errorText } from "../lib/format";
import { useSoundAlerts } from "../sound/useSoundAlerts";
import { Studio } from "../studio/Studio";
import "./App.css";
import { createOperations } from "../state/operations";
import { useAppData } from "../state/useAppData";
import { useToast } from "../state/useToast";
import { useView } from "../state/useView";
import { Header } from "./Header";
import { LoadingScreen } from "./LoadingScreen";
import { Sliver } from "./Sliver";
import { useCollapsed } from "./useCollapsed";
import { useShortcutHint } from "./useShortcutHint";

export function App() {
  const [toast, showToast] = useToast();
  const [collapsed, setCollapsed] = useCollapsed();
  const { data, setData, loadError, reloadState } = useAppData(showToast);
  const operations = useMemo(() => createOperations(setData, showToast), [setData, showToast]);
  const [dialog, confirm] = useConfirm();
  const { inStudio, openStudio, leaveStudio, reportDirty } = useView(confirm);
  const board = useBoard(data);
  useShortcutHint(data?.settings, showToast);
  useSoundAlerts(data?.tasks);

  if (!data) return <LoadingScreen error={loadError} onRetry={reloadState} />;

  return (
    <>
      {collapsed && (
        <ErrorBoundary what="The strip" retryOn={data}>
          <Sliver
            counts={board.counts}
            edge={data.settings.dockEdge || "right"}
            shortcut={data.settings.toggleShortcut}
            onExpand={() => setCollapsed(false)}
            onDockEdge={operations.noteDockEdge}
            onError={(error) => {
              setCollapsed(false);
              showToast(`Could not move tray: ${errorText(error)}`);
            }}
          />
        </ErrorBoundary>
      )}
      <div class="panel" hidden={collapsed}>
        <ErrorBoundary what="The header" retryOn={data}>
          <Header
            settings={data.settings}
            openCount={board.counts.open}
            inStudio={inStudio}
            onToggleStudio={inStudio ? leaveStudio : openStudio}
            onCollapse={() => setCollapsed(true)}
          />
        </ErrorBoundary>
        {inStudio ? (
          <ErrorBoundary key="studio" what="The studio" retryOn={data}>
            <Studio
              data={data}
              operations={operations}
              onLeave={leaveStudio}
              reportDirty={reportDirty}
            />
          </ErrorBoundary>
        ) : (
          <ErrorBoundary key="board" what="The board" retryOn={data}>
            <Board
              data={data}
              board={board}
              operations={operations}
              confirm={confirm}
              onOpenStudio={openStudio}
            />
          </ErrorBoundary>
        )}
        {dialog}
        <DialogLayer />
        <div role="status">{toast && <div class="toast">{toast}</div>}</div>
      </div>
    </>
  );
}
