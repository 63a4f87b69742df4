import { useMemo } from "preact/hooks";
import { Board } from "../board/Board";
import { useBoard } from "../board/useBoard";
import { DialogLayer } from "../components/DialogLayer";
import { useConfirm } from "../hooks/useConfirm";
import { errorText } from "../lib/format";
import { useSoundAlerts } from "../sound/useSoundAlerts";
import { Studio } from "../studio/Studio";
import "./App.css";
import { Header } from "./Header";
import { LoadingScreen } from "./LoadingScreen";
import { createOperations } from "./operations";
import { Sliver } from "./Sliver";
import { useAppData } from "./useAppData";
import { useCollapsed } from "./useCollapsed";
import { useShortcutHint } from "./useShortcutHint";
import { useToast } from "./useToast";
import { useView } from "./useView";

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
        <Sliver
          counts={board.counts}
          edge={data.settings.dockEdge || "right"}
          shortcut={data.settings.toggleShortcut}
          now={board.now}
          onExpand={() => setCollapsed(false)}
          onDockEdge={operations.noteDockEdge}
          onError={(error) => {
            setCollapsed(false);
            showToast(`Could not move tray: ${errorText(error)}`);
          }}
        />
      )}
      <div class="panel" hidden={collapsed}>
        <Header
          settings={data.settings}
          openCount={board.counts.open}
          inStudio={inStudio}
          onToggleStudio={inStudio ? leaveStudio : openStudio}
          onCollapse={() => setCollapsed(true)}
        />
        {inStudio ? (
          <Studio
            data={data}
            operations={operations}
            onLeave={leaveStudio}
            reportDirty={reportDirty}
          />
        ) : (
          <Board
            data={data}
            board={board}
            operations={operations}
            confirm={confirm}
            onOpenStudio={openStudio}
          />
        )}
        {dialog}
        <DialogLayer />
        <div role="status">{toast && <div class="toast">{toast}</div>}</div>
      </div>
    </>
  );
}
